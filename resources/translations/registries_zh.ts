<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>CyclicFile</name>
    <message>
        <source>循环文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Electrometer</name>
    <message>
        <source>测温仪器管理</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>布点图设置</source>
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
</context>
</TS>
