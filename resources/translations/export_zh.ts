<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>DataExport</name>
    <message>
        <source>数据导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未查找到均匀度数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未查找到升降温速率数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未查找到循环文件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>循环文件异常！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升降温循环文件步骤不能小于6步！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升降温循环文件步骤不能小于3步！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升降温循环文件需要：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升降温温差大于十度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升降温数据与循环文件不匹配！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataExportConfirm</name>
    <message>
        <source>标注线不全不能生成报告！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取数据错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标注线时间必须为递增的！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有检测到标注线！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标注线时间小于开始时间！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标注线时间大于结束时间！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未找到数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>截取的数据不匹配循环文件！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
