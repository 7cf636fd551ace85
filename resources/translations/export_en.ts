<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DataExport</name>
    <message>
        <source>数据导出</source>
        <translation>Data export</translation>
    </message>
</context>
</TS>
