<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CyclicFile</name>
    <message>
        <source>循环文件</source>
        <translation>Cycle programmes</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>配置文件名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>步骤个数</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>配置时间</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>查看循环文件：</source>
        <translation>Viewed cycle programme: </translation>
    </message>
    <message>
        <source>请先选择设备</source>
        <translation>Please select a programme first</translation>
    </message>
    <message>
        <source>当前文件为系统默认文件，不能删除！</source>
        <translation>This is a built-in programme and cannot be deleted!</translation>
    </message>
    <message>
        <source>:是否删除?</source>
        <translation>: delete?</translation>
    </message>
    <message>
        <source>删除数据库失败!</source>
        <translation>Deleting from the database failed!</translation>
    </message>
    <message>
        <source>删除循环文件：</source>
        <translation>Deleted cycle programme: </translation>
    </message>
</context>
<context>
    <name>CyclicFileAdd</name>
    <message>
        <source>循环文件添加</source>
        <translation>Add cycle programme</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>编号：</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>设定点温度：</source>
        <translation>Set point:</translation>
    </message>
    <message>
        <source>持续时间：</source>
        <translation>Hold time:</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>请先输入温度！</source>
        <translation>Please enter the temperature first!</translation>
    </message>
    <message>
        <source>请先输入时长！</source>
        <translation>Please enter the hold time first!</translation>
    </message>
    <message>
        <source>添加异常，请重试！</source>
        <translation>The step could not be added, please try again!</translation>
    </message>
    <message>
        <source>请先选择需要设置的行！</source>
        <translation>Please select the row to set first!</translation>
    </message>
    <message>
        <source>请先选择删除的行！</source>
        <translation>Please select the row to delete first!</translation>
    </message>
    <message>
        <source>编号不能为空！</source>
        <translation>The number must not be empty!</translation>
    </message>
    <message>
        <source>名称不能为空！</source>
        <translation>The name must not be empty!</translation>
    </message>
    <message>
        <source>当前编号已存在！</source>
        <translation>This number already exists!</translation>
    </message>
    <message>
        <source>当前名称已存在！</source>
        <translation>This name already exists!</translation>
    </message>
    <message>
        <source>参数不能为空！</source>
        <translation>The programme has no steps!</translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation>Adding the data failed!</translation>
    </message>
    <message>
        <source>添加成功！</source>
        <translation>Added successfully!</translation>
    </message>
    <message>
        <source>添加循环文件：</source>
        <translation>Added cycle programme: </translation>
    </message>
</context>
<context>
    <name>CyclicFileDisplay</name>
    <message>
        <source>循环文件显示</source>
        <translation>Cycle programme</translation>
    </message>
    <message>
        <source>编号：</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>个数：</source>
        <translation>Steps:</translation>
    </message>
    <message>
        <source>时间：</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>设定点温度</source>
        <translation>Set point</translation>
    </message>
    <message>
        <source>设定温度持续时间</source>
        <translation>Hold time</translation>
    </message>
</context>
<context>
    <name>Electrometer</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation>Device information</translation>
    </message>
    <message>
        <source>校准状态：</source>
        <translation>Calibration state:</translation>
    </message>
    <message>
        <source>编号：</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>制造单位：</source>
        <translation>Manufacturer:</translation>
    </message>
    <message>
        <source>有效期：</source>
        <translation>Valid until:</translation>
    </message>
    <message>
        <source>不确定度：</source>
        <translation>Uncertainty:</translation>
    </message>
    <message>
        <source>证书号：</source>
        <translation>Certificate number:</translation>
    </message>
    <message>
        <source>操作区</source>
        <translation>Operations</translation>
    </message>
    <message>
        <source>通讯方式：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Device model</translation>
    </message>
    <message>
        <source>制造单位</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>设备序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>校准状态</source>
        <translation>Calibration state</translation>
    </message>
    <message>
        <source>证书编号</source>
        <translation>Certificate number</translation>
    </message>
    <message>
        <source>不确定度</source>
        <translation>Uncertainty</translation>
    </message>
    <message>
        <source>通讯方式</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Ip地址/端口号</source>
        <translation>IP address/serial port</translation>
    </message>
    <message>
        <source>端口号/波特率</source>
        <translation>TCP port/baud rate</translation>
    </message>
    <message>
        <source>串口号：</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <source>请先输入参数！</source>
        <translation>Please enter the parameters first!</translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation>Failed to add the data!</translation>
    </message>
    <message>
        <source>编号或名称重复。</source>
        <translation>The number or name is already in use.</translation>
    </message>
    <message>
        <source>测温仪添加：</source>
        <translation>Temperature instrument added: </translation>
    </message>
    <message>
        <source>修改数据失败!</source>
        <translation>Failed to modify the data!</translation>
    </message>
    <message>
        <source>测温仪修改：</source>
        <translation>Temperature instrument modified: </translation>
    </message>
    <message>
        <source>请先选择设备</source>
        <translation>Please select an instrument first</translation>
    </message>
    <message>
        <source>是否删除编号</source>
        <translation>Delete number </translation>
    </message>
    <message>
        <source>删除数据库失败!</source>
        <translation>Deleting from the database failed!</translation>
    </message>
    <message>
        <source>测温仪删除编号为：</source>
        <translation>Temperature instrument deleted, number: </translation>
    </message>
    <message>
        <source>读取数据失败!</source>
        <translation>Failed to read the data!</translation>
    </message>
    <message>
        <source>测温仪查看：</source>
        <translation>Temperature instrument viewed: </translation>
    </message>
    <message>
        <source>通信测试中，请稍等...</source>
        <translation>Testing the link, please wait...</translation>
    </message>
    <message>
        <source>设备连接失败！</source>
        <translation>Failed to connect to the device!</translation>
    </message>
    <message>
        <source>获取序列号失败！</source>
        <translation>Failed to read the serial number!</translation>
    </message>
    <message>
        <source>测试成功！</source>
        <translation>Test succeeded!</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Valid until</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>选取布点图：</source>
        <translation>Choose a layout map:</translation>
    </message>
    <message>
        <source>布点图名称：</source>
        <translation>Layout map name:</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>布点图名称</source>
        <translation>Layout map name</translation>
    </message>
    <message>
        <source>查看布点图：</source>
        <translation>Viewed layout map: </translation>
    </message>
    <message>
        <source>添加布点图：</source>
        <translation>Added layout map: </translation>
    </message>
    <message>
        <source>数据删除失败！</source>
        <translation>Deleting the data failed!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>是否删除布点图：</source>
        <translation>Delete layout map: </translation>
    </message>
    <message>
        <source>删除布点图：</source>
        <translation>Deleted layout map: </translation>
    </message>
</context>
<context>
    <name>LayoutAdd</name>
    <message>
        <source>添加布点图</source>
        <translation>Add layout map</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>加热模块孔数：</source>
        <translation>Wells of the heating block:</translation>
    </message>
    <message>
        <source>长：</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>个</source>
        <translation>wells</translation>
    </message>
    <message>
        <source>宽：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>布点图名称：</source>
        <translation>Layout map name:</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>孔数须为1到%1之间的整数!</source>
        <translation>The numbers of wells must be whole numbers from 1 to %1!</translation>
    </message>
    <message>
        <source>布点图窗口打开失败!</source>
        <translation>The layout map window could not be opened!</translation>
    </message>
    <message>
        <source>名称不能为空!</source>
        <translation>The name must not be empty!</translation>
    </message>
    <message>
        <source>请先创建布点图!</source>
        <translation>Please draw the layout map first!</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>Saving failed!</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Saved successfully!</translation>
    </message>
    <message>
        <source>请至少选择一个孔位!</source>
        <translation>Please select at least one well!</translation>
    </message>
</context>
<context>
    <name>PCRDevice</name>
    <message>
        <source>未校</source>
        <translation>Not calibrated</translation>
    </message>
    <message>
        <source>已校</source>
        <translation>Calibrated</translation>
    </message>
    <message>
        <source>过期</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation>Device information</translation>
    </message>
    <message>
        <source>设备编号：</source>
        <translation>Device number:</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>校准周期：</source>
        <translation>Calibration cycle:</translation>
    </message>
    <message>
        <source>月</source>
        <translation>months</translation>
    </message>
    <message>
        <source>校准状态：</source>
        <translation>Calibration state:</translation>
    </message>
    <message>
        <source>型号：</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>证书号：</source>
        <translation>Certificate number:</translation>
    </message>
    <message>
        <source>校准日期：</source>
        <translation>Calibration date:</translation>
    </message>
    <message>
        <source>校准方式：</source>
        <translation>Calibration mode:</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>内校</source>
        <translation>Internal</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Remarks:</translation>
    </message>
    <message>
        <source>制造单位：</source>
        <translation>Manufacturer:</translation>
    </message>
    <message>
        <source>复校日期：</source>
        <translation>Recheck date:</translation>
    </message>
    <message>
        <source>操作区</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>校准状态</source>
        <translation>Calibration state</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Device model</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>制造单位</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>校准方式</source>
        <translation>Calibration mode</translation>
    </message>
    <message>
        <source>校准日期</source>
        <translation>Calibration date</translation>
    </message>
    <message>
        <source>校准周期</source>
        <translation>Calibration cycle</translation>
    </message>
    <message>
        <source>证书编号</source>
        <translation>Certificate number</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>请先输入参数！</source>
        <translation>Please enter the parameters first!</translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation>Failed to add the data!</translation>
    </message>
    <message>
        <source>编号或序列号重复。</source>
        <translation>The number or the serial number exists already.</translation>
    </message>
    <message>
        <source>PCR设备添加：</source>
        <translation>PCR device added: </translation>
    </message>
    <message>
        <source>修改数据失败!</source>
        <translation>Failed to modify the data!</translation>
    </message>
    <message>
        <source>PCR设备修改：</source>
        <translation>PCR device modified: </translation>
    </message>
    <message>
        <source>请先选择设备!</source>
        <translation>Please select a device first!</translation>
    </message>
    <message>
        <source>是否删除编号</source>
        <translation>Delete number </translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation>Failed to delete the data!</translation>
    </message>
    <message>
        <source>PCR设备删除编号为：</source>
        <translation>PCR device deleted, number: </translation>
    </message>
    <message>
        <source>读取数据失败!</source>
        <translation>Failed to read the data!</translation>
    </message>
    <message>
        <source>PCR设备查看：</source>
        <translation>PCR device viewed: </translation>
    </message>
</context>
<context>
    <name>ProbeFile</name>
    <message>
        <source>文件无法读取：%1</source>
        <translation>Cannot read the file: %1</translation>
    </message>
    <message>
        <source>%1 有 %2 项，通道个数为 %3。</source>
        <translation>%1 has %2 entries; the channel count is %3.</translation>
    </message>
    <message>
        <source>%1 第 %2 项不是数字：%3</source>
        <translation>Entry %2 of %1 is not a number: %3</translation>
    </message>
    <message>
        <source>%1 第 %2 项超出范围：%3</source>
        <translation>Entry %2 of %1 is out of range: %3</translation>
    </message>
</context>
<context>
    <name>RememberedValues</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation>Failed to add the data!</translation>
    </message>
</context>
<context>
    <name>Standardizer</name>
    <message>
        <source>探头管理</source>
        <translation>Probe files</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>配置文件名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>通道个数</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>配置时间</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>请先选择设备!</source>
        <translation>Please select a device first!</translation>
    </message>
    <message>
        <source>是否删除编号</source>
        <translation>Delete number </translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation>Failed to delete the data!</translation>
    </message>
    <message>
        <source>探头文件删除编号：</source>
        <translation>Probe file deleted, number: </translation>
    </message>
    <message>
        <source>读取数据失败!</source>
        <translation>Failed to read the data!</translation>
    </message>
    <message>
        <source>探头文件查看：</source>
        <translation>Probe file viewed: </translation>
    </message>
</context>
<context>
    <name>StandardizerAdd</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>探头添加</source>
        <translation>Add probe file</translation>
    </message>
    <message>
        <source>编号：</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>通道个数：</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>数据导入</source>
        <translation>Import file</translation>
    </message>
    <message>
        <source>设备导入</source>
        <translation>Import from device</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>通道编号</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation>Failed to add the data!</translation>
    </message>
    <message>
        <source>编号不能为空！</source>
        <translation>The number must not be empty!</translation>
    </message>
    <message>
        <source>编号重复,添加失败！</source>
        <translation>The number exists already; nothing was added!</translation>
    </message>
    <message>
        <source>名称不能为空！</source>
        <translation>The name must not be empty!</translation>
    </message>
    <message>
        <source>名称重复,添加失败！</source>
        <translation>The name exists already; nothing was added!</translation>
    </message>
    <message>
        <source>通道不能为空！</source>
        <translation>There must be at least one channel!</translation>
    </message>
    <message>
        <source>通道号需要递增！</source>
        <translation>The channel numbers must rise!</translation>
    </message>
    <message>
        <source>第%1行 B%2 不是数字！</source>
        <translation>B%2 of row %1 is not a number!</translation>
    </message>
    <message>
        <source>第%1行 B%2 超出范围！</source>
        <translation>B%2 of row %1 is out of range!</translation>
    </message>
    <message>
        <source>探头文件添加：</source>
        <translation>Probe file added: </translation>
    </message>
    <message>
        <source>添加成功！</source>
        <translation>Added!</translation>
    </message>
    <message>
        <source>设备连接失败！</source>
        <translation>Failed to connect to the device!</translation>
    </message>
    <message>
        <source>获取系数失败！</source>
        <translation>Failed to read the coefficients!</translation>
    </message>
    <message>
        <source>获取成功！</source>
        <translation>Read successfully!</translation>
    </message>
    <message>
        <source>第%1行 通道编号不是101到116之间的整数：%2</source>
        <translation>The channel number of row %1 is not a whole number from 101 to 116: %2</translation>
    </message>
    <message>
        <source>第%1行 通道编号：%2</source>
        <translation>Channel number of row %1: %2</translation>
    </message>
</context>
<context>
    <name>StandardizerDisplay</name>
    <message>
        <source>探头详情</source>
        <translation>Probe file</translation>
    </message>
    <message>
        <source>编号：</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>个数：</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>时间：</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>通道编号</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>导出失败！</source>
        <translation>Export failed!</translation>
    </message>
</context>
</TS>
