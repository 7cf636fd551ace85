<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>Calibration</name>
    <message>
        <source>设备校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>初始参数设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送检单位：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>环境温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>环境湿度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>环境压力：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集间隔：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR仪：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>均匀度校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升降温速率校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本线性校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准员：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>核验员：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先添加PCR仪！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先添加测温仪！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先添加通道文件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先添加布点图！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图与标准器不符！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称重复！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送检单位不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>环境温度不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>环境温度无效！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>环境湿度不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>环境压力不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准员不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>核验员不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集间隔过短！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请设置校准项目！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先添加循环文件！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationGetData</name>
    <message>
        <source>连接设备失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道参数设置失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器获取温度异常！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据采集结束。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationGetDataClass</name>
    <message>
        <source>设备校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>实时数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationLinear</name>
    <message>
        <source>样本线性校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本示值误差原始数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本示值误差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测量值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>示值误差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不确定度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请将数据填写完整！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据中不能含有逗号！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationSet</name>
    <message>
        <source>开始均匀度校准。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始升降温速率校准。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此项目已有校准数据，重复校准会覆盖已存在的数据，是否继续？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本次采集没有数据，已保留原有的校准数据。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有均匀性校准数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有升降温速率校准数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有样本线性校准数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationSetClass</name>
    <message>
        <source>设备校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>均匀度校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集时长：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启动时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升降温速率校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本线性校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProbeChannels</name>
    <message>
        <source>通道文件的通道数与其通道列表不符！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件的通道号无效！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
