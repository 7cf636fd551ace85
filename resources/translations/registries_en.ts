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
        <source>PCR仪设备管理</source>
        <translation>PCR devices</translation>
    </message>
</context>
<context>
    <name>Standardizer</name>
    <message>
        <source>探头管理</source>
        <translation>Probe files</translation>
    </message>
</context>
</TS>
