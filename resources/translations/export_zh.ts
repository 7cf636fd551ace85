<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>DataExport</name>
    <message>
        <source>数据导出</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
