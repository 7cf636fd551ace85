<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Calibration</name>
    <message>
        <source>设备校准</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>初始参数设置</source>
        <translation>Initial settings</translation>
    </message>
    <message>
        <source>校准设置</source>
        <translation>Calibration settings</translation>
    </message>
    <message>
        <source>项目名称：</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>送检单位：</source>
        <translation>Customer:</translation>
    </message>
    <message>
        <source>项目备注：</source>
        <translation>Remarks:</translation>
    </message>
    <message>
        <source>环境温度：</source>
        <translation>Ambient temperature:</translation>
    </message>
    <message>
        <source>环境湿度：</source>
        <translation>Ambient humidity:</translation>
    </message>
    <message>
        <source>环境压力：</source>
        <translation>Ambient pressure:</translation>
    </message>
    <message>
        <source>采集间隔：</source>
        <translation>Sampling interval:</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Equipment</translation>
    </message>
    <message>
        <source>PCR仪：</source>
        <translation>PCR analyser:</translation>
    </message>
    <message>
        <source>测温仪：</source>
        <translation>Thermometer:</translation>
    </message>
    <message>
        <source>通道文件：</source>
        <translation>Probe file:</translation>
    </message>
    <message>
        <source>布点图：</source>
        <translation>Layout map:</translation>
    </message>
    <message>
        <source>校准项目</source>
        <translation>Calibration items</translation>
    </message>
    <message>
        <source>均匀度校准</source>
        <translation>Uniformity</translation>
    </message>
    <message>
        <source>升降温速率校准</source>
        <translation>Heating and cooling rate</translation>
    </message>
    <message>
        <source>样本线性校准</source>
        <translation>Sample linearity</translation>
    </message>
    <message>
        <source>校准员：</source>
        <translation>Calibrated by:</translation>
    </message>
    <message>
        <source>核验员：</source>
        <translation>Checked by:</translation>
    </message>
    <message>
        <source>请先添加PCR仪！</source>
        <translation>Please add a PCR analyser first!</translation>
    </message>
    <message>
        <source>请先添加测温仪！</source>
        <translation>Please add a thermometer first!</translation>
    </message>
    <message>
        <source>请先添加通道文件！</source>
        <translation>Please add a probe file first!</translation>
    </message>
    <message>
        <source>请先添加布点图！</source>
        <translation>Please add a layout map first!</translation>
    </message>
    <message>
        <source>布点图与标准器不符！</source>
        <translation>The layout map does not match the probe file!</translation>
    </message>
    <message>
        <source>项目名称不能为空！</source>
        <translation>The project name must not be empty!</translation>
    </message>
    <message>
        <source>项目名称重复！</source>
        <translation>The project name already exists!</translation>
    </message>
    <message>
        <source>送检单位不能为空！</source>
        <translation>The customer must not be empty!</translation>
    </message>
    <message>
        <source>环境温度不能为空！</source>
        <translation>The ambient temperature must not be empty!</translation>
    </message>
    <message>
        <source>环境温度无效！</source>
        <translation>The ambient temperature is not a number!</translation>
    </message>
    <message>
        <source>环境湿度不能为空！</source>
        <translation>The ambient humidity must not be empty!</translation>
    </message>
    <message>
        <source>环境压力不能为空！</source>
        <translation>The ambient pressure must not be empty!</translation>
    </message>
    <message>
        <source>校准员不能为空！</source>
        <translation>The calibrator must not be empty!</translation>
    </message>
    <message>
        <source>核验员不能为空！</source>
        <translation>The checker must not be empty!</translation>
    </message>
    <message>
        <source>采集间隔过短！</source>
        <translation>The sampling interval is too short!</translation>
    </message>
    <message>
        <source>请设置校准项目！</source>
        <translation>Please choose the calibration items!</translation>
    </message>
    <message>
        <source>请先添加循环文件！</source>
        <translation>Please add a cycle programme first!</translation>
    </message>
</context>
<context>
    <name>CalibrationGetData</name>
    <message>
        <source>连接设备失败！</source>
        <translation>Failed to connect to the device!</translation>
    </message>
    <message>
        <source>通道参数设置失败！</source>
        <translation>Failed to set the channel parameters!</translation>
    </message>
    <message>
        <source>采集器获取温度异常！</source>
        <translation>The collector failed to read the temperatures!</translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation>Acquisition time</translation>
    </message>
    <message>
        <source>结束</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>数据采集结束。</source>
        <translation>Data acquisition finished.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>CalibrationGetDataClass</name>
    <message>
        <source>设备校准</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>实时数据</source>
        <translation>Live data</translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation>Trend chart</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>CalibrationLinear</name>
    <message>
        <source>样本线性校准</source>
        <translation>Sample linearity</translation>
    </message>
    <message>
        <source>样本示值误差原始数据</source>
        <translation>Sample indication error: raw data</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>样本示值误差</source>
        <translation>Sample indication error</translation>
    </message>
    <message>
        <source>标准值</source>
        <translation>Standard value</translation>
    </message>
    <message>
        <source>测量值</source>
        <translation>Measured value</translation>
    </message>
    <message>
        <source>示值误差</source>
        <translation>Indication error</translation>
    </message>
    <message>
        <source>不确定度</source>
        <translation>Uncertainty</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>请将数据填写完整！</source>
        <translation>Please fill in all the data!</translation>
    </message>
    <message>
        <source>数据中不能含有逗号！</source>
        <translation>The data must not contain commas!</translation>
    </message>
</context>
<context>
    <name>CalibrationSet</name>
    <message>
        <source>开始均匀度校准。</source>
        <translation>Uniformity calibration started.</translation>
    </message>
    <message>
        <source>开始升降温速率校准。</source>
        <translation>Heating and cooling rate calibration started.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>此项目已有校准数据，重复校准会覆盖已存在的数据，是否继续？</source>
        <translation>This item already has calibration data. Calibrating again will overwrite it. Continue?</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>本次采集没有数据，已保留原有的校准数据。</source>
        <translation>This run recorded no data; the earlier calibration data were kept.</translation>
    </message>
    <message>
        <source>没有均匀性校准数据！</source>
        <translation>No uniformity calibration data!</translation>
    </message>
    <message>
        <source>没有升降温速率校准数据！</source>
        <translation>No heating and cooling rate calibration data!</translation>
    </message>
    <message>
        <source>没有样本线性校准数据！</source>
        <translation>No sample linearity calibration data!</translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation>Failed to add the data!</translation>
    </message>
</context>
<context>
    <name>CalibrationSetClass</name>
    <message>
        <source>设备校准</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>均匀度校准</source>
        <translation>Uniformity</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>采集时长：</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>启动时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>升降温速率校准</source>
        <translation>Heating and cooling rate</translation>
    </message>
    <message>
        <source>样本线性校准</source>
        <translation>Sample linearity</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>ProbeChannels</name>
    <message>
        <source>通道文件的通道数与其通道列表不符！</source>
        <translation>The channel count of the probe file does not match its channel lists!</translation>
    </message>
    <message>
        <source>通道文件的通道号无效！</source>
        <translation>The probe file has an invalid channel number!</translation>
    </message>
</context>
</TS>
