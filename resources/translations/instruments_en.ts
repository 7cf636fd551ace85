<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ThermistorScan</name>
    <message>
        <source>通讯</source>
        <translation>Communication</translation>
    </message>
    <message>
        <source>操作区</source>
        <translation>Settings</translation>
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
        <source>确定</source>
        <translation>OK</translation>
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
        <source>设备名：</source>
        <translation>Device name:</translation>
    </message>
    <message>
        <source>空：</source>
        <translation>None:</translation>
    </message>
    <message>
        <source>测试成功！</source>
        <translation>Test succeeded!</translation>
    </message>
    <message>
        <source>获取序列号失败！</source>
        <translation>Failed to read the serial number!</translation>
    </message>
    <message>
        <source>设备连接失败！</source>
        <translation>Failed to connect to the device!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
</context>
</TS>
