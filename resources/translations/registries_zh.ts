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
        <source>测温仪器管理</source>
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
</context>
<context>
    <name>PCRDevice</name>
    <message>
        <source>PCR仪设备管理</source>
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
