<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DataExport</name>
    <message>
        <source>数据导出</source>
        <translation>Data export</translation>
    </message>
    <message>
        <source>未查找到均匀度数据！</source>
        <translation>No uniformity data found!</translation>
    </message>
    <message>
        <source>未查找到升降温速率数据！</source>
        <translation>No heating/cooling rate data found!</translation>
    </message>
    <message>
        <source>未查找到循环文件！</source>
        <translation>Cycle programme not found!</translation>
    </message>
    <message>
        <source>循环文件异常！</source>
        <translation>The cycle programme is faulty!</translation>
    </message>
    <message>
        <source>升降温循环文件步骤不能小于6步！</source>
        <translation>The heating/cooling programme must have at least 6 steps!</translation>
    </message>
    <message>
        <source>升降温循环文件步骤不能小于3步！</source>
        <translation>The heating/cooling programme must have at least 3 steps!</translation>
    </message>
    <message>
        <source>升降温循环文件需要：</source>
        <translation>The heating/cooling programme needs: </translation>
    </message>
    <message>
        <source>升降温温差大于十度</source>
        <translation>steps more than ten degrees apart</translation>
    </message>
    <message>
        <source>升降温数据与循环文件不匹配！</source>
        <translation>The heating/cooling data do not match the cycle programme!</translation>
    </message>
</context>
<context>
    <name>DataExportConfirm</name>
    <message>
        <source>标注线不全不能生成报告！</source>
        <translation>Marker lines are incomplete; no report can be made!</translation>
    </message>
    <message>
        <source>获取数据错误！</source>
        <translation>Error reading the data!</translation>
    </message>
    <message>
        <source>标注线时间必须为递增的！</source>
        <translation>Marker line times must increase!</translation>
    </message>
    <message>
        <source>没有检测到标注线！</source>
        <translation>No marker lines found!</translation>
    </message>
    <message>
        <source>标注线时间小于开始时间！</source>
        <translation>A marker line lies before the start time!</translation>
    </message>
    <message>
        <source>标注线时间大于结束时间！</source>
        <translation>A marker line lies after the end time!</translation>
    </message>
    <message>
        <source>未找到数据！</source>
        <translation>No data found!</translation>
    </message>
    <message>
        <source>截取的数据不匹配循环文件！</source>
        <translation>The selected data do not match the cycle programme!</translation>
    </message>
</context>
</TS>
