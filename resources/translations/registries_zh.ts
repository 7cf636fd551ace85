<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>CyclicFile</name>
    <message>
        <source>循环文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置文件名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>步骤个数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看循环文件：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前文件为系统默认文件，不能删除！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:是否删除?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据库失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除循环文件：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CyclicFileAdd</name>
    <message>
        <source>循环文件添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设定点温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>持续时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入温度！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入时长！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加异常，请重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择需要设置的行！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择删除的行！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前编号已存在！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前名称已存在！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加循环文件：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CyclicFileDisplay</name>
    <message>
        <source>循环文件显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>步骤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设定点温度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设定温度持续时间</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Electrometer</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准状态：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制造单位：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有效期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不确定度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>证书号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制造单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>证书编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不确定度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ip地址/端口号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口号/波特率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入参数！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号或名称重复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪添加：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪修改：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否删除编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据库失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪删除编号为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪查看：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信测试中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备连接失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取序列号失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有效期</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>选取布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据删除失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否删除布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除布点图：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayoutAdd</name>
    <message>
        <source>添加布点图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加热模块孔数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>长：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>个</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>宽：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>孔数须为1到%1之间的整数!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图窗口打开失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称不能为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先创建布点图!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请至少选择一个孔位!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PCRDevice</name>
    <message>
        <source>未校</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已校</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>过期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准周期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准状态：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>证书号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准日期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内校</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制造单位：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复校日期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制造单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准日期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准周期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>证书编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入参数！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号或序列号重复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备添加：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备修改：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择设备!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否删除编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备删除编号为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备查看：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProbeFile</name>
    <message>
        <source>文件无法读取：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 有 %2 项，通道个数为 %3。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 第 %2 项不是数字：%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 第 %2 项超出范围：%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RememberedValues</name>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Standardizer</name>
    <message>
        <source>探头管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置文件名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道个数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择设备!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否删除编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头文件删除编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头文件查看：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StandardizerAdd</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号重复,添加失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称重复,添加失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道号需要递增！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1行 B%2 不是数字！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1行 B%2 超出范围！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头文件添加：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备连接失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取系数失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1行 通道编号不是101到116之间的整数：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1行 通道编号：%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StandardizerDisplay</name>
    <message>
        <source>探头详情</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出失败！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
