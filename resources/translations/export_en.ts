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
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation>Delete project</translation>
    </message>
    <message>
        <source>项目列表</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>趋势图显示</source>
        <translation>Trend chart</translation>
    </message>
    <message>
        <source>时间轴-显示区间：</source>
        <translation>Time axis range:</translation>
    </message>
    <message>
        <source>温度轴-显示区间：</source>
        <translation>Temperature axis range:</translation>
    </message>
    <message>
        <source>设定</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>时间轴-标注线设置：</source>
        <translation>Time marker line:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>温度轴-标注线设置：</source>
        <translation>Temperature marker line:</translation>
    </message>
    <message>
        <source>项目信息</source>
        <translation>Project information</translation>
    </message>
    <message>
        <source>校准证书</source>
        <translation>Certificate</translation>
    </message>
    <message>
        <source>校准记录</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>原始记录</source>
        <translation>Raw data</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>项目名称：</source>
        <translation>Project name: </translation>
    </message>
    <message>
        <source>送检单位：</source>
        <translation>Customer: </translation>
    </message>
    <message>
        <source>项目备注：</source>
        <translation>Remarks: </translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start time: </translation>
    </message>
    <message>
        <source>校准间隔(S)：</source>
        <translation>Interval (s): </translation>
    </message>
    <message>
        <source>PCR名称：</source>
        <translation>PCR name: </translation>
    </message>
    <message>
        <source>PCR型号：</source>
        <translation>PCR model: </translation>
    </message>
    <message>
        <source>PCR序列号：</source>
        <translation>PCR serial number: </translation>
    </message>
    <message>
        <source>测温仪名称：</source>
        <translation>Thermometer: </translation>
    </message>
    <message>
        <source>标准器名称：</source>
        <translation>Probe file: </translation>
    </message>
    <message>
        <source>布点图名称：</source>
        <translation>Layout map: </translation>
    </message>
    <message>
        <source>均匀度校准循环文件：</source>
        <translation>Uniformity cycle programme: </translation>
    </message>
    <message>
        <source>升降温速率校准循环文件：</source>
        <translation>Heating/cooling rate cycle programme: </translation>
    </message>
    <message>
        <source>时间设置错误！</source>
        <translation>The time range is wrong!</translation>
    </message>
    <message>
        <source>温度设置错误！</source>
        <translation>The temperature range is wrong!</translation>
    </message>
    <message>
        <source>请设置标注线备注!</source>
        <translation>Please enter a remark for the marker line!</translation>
    </message>
    <message>
        <source>校准数据删除：</source>
        <translation>Calibration data deleted: </translation>
    </message>
    <message>
        <source>请先选择需要导出的数据！</source>
        <translation>Please select the data to export first!</translation>
    </message>
    <message>
        <source>确定删除项目 %1 及其全部数据？</source>
        <translation>Delete project %1 and all its data?</translation>
    </message>
    <message>
        <source>查询内容不能超过%1个字符！</source>
        <translation>The search text may not be longer than %1 characters!</translation>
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
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>开始</source>
        <translation> start</translation>
    </message>
    <message>
        <source>结束</source>
        <translation> end</translation>
    </message>
    <message>
        <source>自动识别错误，请手动分段！</source>
        <translation>Automatic recognition failed; please place the plateau lines by hand!</translation>
    </message>
    <message>
        <source>标注线已全部添加！</source>
        <translation>All marker lines have been added!</translation>
    </message>
    <message>
        <source>标注线已全部删除！</source>
        <translation>All marker lines have been deleted!</translation>
    </message>
</context>
<context>
    <name>DataExportConfirmClass</name>
    <message>
        <source>导出确认</source>
        <translation>Export confirmation</translation>
    </message>
    <message>
        <source>稳定指标：</source>
        <translation>Stability index:</translation>
    </message>
    <message>
        <source>舍弃时长：</source>
        <translation>Discard time:</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>注意：稳定指标越低，识别成功率越低，但是开始时间越准。舍弃时长越大，保留的数据越少。</source>
        <translation>Note: the lower the stability index, the less often recognition succeeds, but the more exact the start time. The longer the discard time, the less data is kept.</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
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
        <source>文件已被锁定。请关闭正在使用它的程序；若没有程序在使用它，请删除锁定文件：</source>
        <translation>The file is locked. Please close the program that is using it; if no program is using it, delete the lock file: </translation>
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
        <source>办公软件（LibreOffice）没有响应，文档未导出！</source>
        <translation>The office program (LibreOffice) did not answer; the document was not exported!</translation>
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
