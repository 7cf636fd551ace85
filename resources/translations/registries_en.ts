<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CyclicFile</name>
    <message>
        <source>循环文件</source>
        <translation>Cycle programmes</translation>
    </message>
</context>
<context>
    <name>Electrometer</name>
    <message>
        <source>测温仪器管理</source>
        <translation>Temperature instruments</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>布点图设置</source>
        <translation>Layout maps</translation>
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
        <translation>Operations</translation>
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
        <translation>Probe file name</translation>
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
        <source>探头文件添加：</source>
        <translation>Probe file added: </translation>
    </message>
    <message>
        <source>添加成功！</source>
        <translation>Added!</translation>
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
