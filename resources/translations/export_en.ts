<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CertificateWriter</name>
    <message>
        <source>/校准证书.dot</source>
        <translation>/校准证书.dot</translation>
    </message>
    <message>
        <source>/校准证书.xlt</source>
        <translation>/校准证书.xlt</translation>
    </message>
    <message>
        <source>设定温度</source>
        <translation>Set point</translation>
    </message>
    <message>
        <source>不确定度</source>
        <translation>Uncertainty</translation>
    </message>
    <message>
        <source>设定温度/</source>
        <translation>Set point/</translation>
    </message>
    <message>
        <source>极差/</source>
        <translation>Range/</translation>
    </message>
</context>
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
<context>
    <name>DocumentExport</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>导出格式无效，请在系统设置中选择导出格式！</source>
        <translation>The export format is not valid. Please choose an export format in the system settings!</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>不支持导出超过15个探头！</source>
        <translation>Exporting more than 15 probes is not supported!</translation>
    </message>
    <message>
        <source>数据导出中，请稍等...</source>
        <translation>Exporting data, please wait...</translation>
    </message>
    <message>
        <source>校准记录导出：</source>
        <translation>Calibration record export: </translation>
    </message>
    <message>
        <source>数据导出成功！</source>
        <translation>Data exported successfully!</translation>
    </message>
    <message>
        <source>数据异常，计算失败！</source>
        <translation>Data error, the calculation failed!</translation>
    </message>
    <message>
        <source>模板打开失败！</source>
        <translation>The template could not be opened!</translation>
    </message>
    <message>
        <source>数据导出失败！</source>
        <translation>Data export failed!</translation>
    </message>
    <message>
        <source>校准证书导出：</source>
        <translation>Calibration certificate export: </translation>
    </message>
    <message>
        <source>原始数据导出：</source>
        <translation>Raw data export: </translation>
    </message>
</context>
<context>
    <name>GbtRecordWriter</name>
    <message>
        <source>/原始记录 GBT.dot</source>
        <translation>/原始记录 GBT.dot</translation>
    </message>
    <message>
        <source>/原始记录 GBT.xlt</source>
        <translation>/原始记录 GBT.xlt</translation>
    </message>
</context>
<context>
    <name>JjfRecordWriter</name>
    <message>
        <source>/原始记录.dot</source>
        <translation>/原始记录.dot</translation>
    </message>
    <message>
        <source>/原始记录.xlt</source>
        <translation>/原始记录.xlt</translation>
    </message>
    <message>
        <source>设定温度</source>
        <translation>Set point</translation>
    </message>
</context>
<context>
    <name>RawDataWorkbook</name>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>均匀度校准</source>
        <translation>Uniformity calibration</translation>
    </message>
    <message>
        <source>均匀度数据</source>
        <translation>Uniformity data</translation>
    </message>
    <message>
        <source>升降温校准</source>
        <translation>Rate calibration</translation>
    </message>
    <message>
        <source>升降温数据</source>
        <translation>Heating and cooling data</translation>
    </message>
</context>
</TS>
