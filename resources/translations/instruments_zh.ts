<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>ThermistorScan</name>
    <message>
        <source>通讯</source>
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
        <source>确定</source>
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
        <source>设备名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取序列号失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备连接失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
