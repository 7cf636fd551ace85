<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ProbeFit</name>
    <message>
        <source>第%1点 %2℃</source>
        <translation>point %1 (%2℃)</translation>
    </message>
</context>
<context>
    <name>ProbeVerdict</name>
    <message>
        <source>探头文件修改系数：编号 %1，名称 %2，通道 %3，温度点 %4 ℃</source>
        <translation>Probe file coefficients modified: number %1, name %2, channels %3, temperature points %4 ℃</translation>
    </message>
</context>
<context>
    <name>Thermistor</name>
    <message>
        <source>校准结束退出!</source>
        <translation>Calibration ended!</translation>
    </message>
    <message>
        <source>采集器阻值获取失败!</source>
        <translation>Failed to read resistances from the collector!</translation>
    </message>
    <message>
        <source>验证结束退出!</source>
        <translation>Verification ended!</translation>
    </message>
    <message>
        <source>采集器温度获取失败!</source>
        <translation>Failed to read temperatures from the collector!</translation>
    </message>
    <message>
        <source>设备获取失败！</source>
        <translation>Failed to create the instruments!</translation>
    </message>
    <message>
        <source>采集设备打开失败!</source>
        <translation>Failed to open the collector!</translation>
    </message>
    <message>
        <source>温场设备打开失败!</source>
        <translation>Failed to open the bath!</translation>
    </message>
    <message>
        <source>温度标准打开失败!</source>
        <translation>Failed to open the reference!</translation>
    </message>
    <message>
        <source>温场设备设置失败!</source>
        <translation>Failed to set the bath!</translation>
    </message>
    <message>
        <source>采集设备设置失败!</source>
        <translation>Failed to set up the collector!</translation>
    </message>
    <message>
        <source>标准器设置失败!</source>
        <translation>Failed to set up the reference!</translation>
    </message>
    <message>
        <source>标准温度获取失败!</source>
        <translation>Failed to read the reference temperature!</translation>
    </message>
    <message>
        <source>请更换液体!</source>
        <translation>Please change the liquid!</translation>
    </message>
    <message>
        <source>手动终止!</source>
        <translation>Stopped by the operator!</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>校准结果为：</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>通道</source>
        <translation>Channel </translation>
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
        <source>校准</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>操作区</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>实时数据</source>
        <translation>Live data</translation>
    </message>
    <message>
        <source>通讯</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>恒温设备：</source>
        <translation>Bath:</translation>
    </message>
    <message>
        <source>测温仪器：</source>
        <translation>Collector:</translation>
    </message>
    <message>
        <source>标准器：</source>
        <translation>Reference:</translation>
    </message>
    <message>
        <source>通道文件：</source>
        <translation>Probe file:</translation>
    </message>
    <message>
        <source>标准器参数</source>
        <translation>Reference parameters</translation>
    </message>
    <message>
        <source>通道号：</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>型号：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>恒温点设置</source>
        <translation>Set points</translation>
    </message>
    <message>
        <source>温度点%1：</source>
        <translation>Point %1:</translation>
    </message>
    <message>
        <source>换液</source>
        <translation>Change liquid</translation>
    </message>
    <message>
        <source>校准参数</source>
        <translation>Stability</translation>
    </message>
    <message>
        <source>稳定延迟：</source>
        <translation>Stability delay:</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>稳定指标：</source>
        <translation>Stability index:</translation>
    </message>
    <message>
        <source>℃/5min</source>
        <translation>℃/5min</translation>
    </message>
    <message>
        <source>手动验证</source>
        <translation>Manual verification</translation>
    </message>
    <message>
        <source>手动校准</source>
        <translation>Manual calibration</translation>
    </message>
    <message>
        <source>设置温度：</source>
        <translation>Set temperature:</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>当前温度：</source>
        <translation>Current temperature:</translation>
    </message>
    <message>
        <source>温度变化：</source>
        <translation>Temperature change:</translation>
    </message>
    <message>
        <source>℃/min</source>
        <translation>℃/min</translation>
    </message>
    <message>
        <source>设备正在运行中！</source>
        <translation>The instruments are in use!</translation>
    </message>
    <message>
        <source>获取通道文件错误！</source>
        <translation>Failed to get the probe file!</translation>
    </message>
    <message>
        <source>温度点%1设置错误！</source>
        <translation>Set point %1 is not a number!</translation>
    </message>
    <message>
        <source>温度点数不许少于4个！</source>
        <translation>At least 4 set points are required!</translation>
    </message>
    <message>
        <source>通道文件数据错误！</source>
        <translation>The probe file&apos;s channel lists are incomplete!</translation>
    </message>
    <message>
        <source>数据错误，将开始新的校准！</source>
        <translation>Data error, a new calibration will start!</translation>
    </message>
    <message>
        <source>数据错误，将开始新的验证！</source>
        <translation>Data error, a new verification will start!</translation>
    </message>
    <message>
        <source>有未完成的校准，是否继续?</source>
        <translation>A calibration is unfinished. Continue it?</translation>
    </message>
    <message>
        <source>有未完成的验证，是否继续?</source>
        <translation>A verification is unfinished. Continue it?</translation>
    </message>
    <message>
        <source>当前模式下不许选择手动模式！</source>
        <translation>A manual reference cannot be used for an automatic run!</translation>
    </message>
    <message>
        <source>数据错误，校准失败!</source>
        <translation>Data error, calibration failed!</translation>
    </message>
    <message>
        <source>保存数据失败!</source>
        <translation>Failed to save the data!</translation>
    </message>
    <message>
        <source>校准结束！</source>
        <translation>Calibration finished!</translation>
    </message>
    <message>
        <source>数据错误，验证失败!</source>
        <translation>Data error, verification failed!</translation>
    </message>
    <message>
        <source>无需设置通讯信息！</source>
        <translation>No link settings are needed!</translation>
    </message>
    <message>
        <source>请直接设置恒温设备！</source>
        <translation>Please set the bath&apos;s link instead!</translation>
    </message>
    <message>
        <source>标准温度</source>
        <translation>Reference temperature</translation>
    </message>
    <message>
        <source>标准器为恒温槽（ZURE-R）时，标准器参数的型号必须为 ITS90-4W!</source>
        <translation>With the bath (ZURE-R) as reference, Mode under Reference parameters must be ITS90-4W!</translation>
    </message>
    <message>
        <source>温度点过近，无法拟合：%1</source>
        <translation>The temperature points lie too close together to fit: %1</translation>
    </message>
</context>
<context>
    <name>ThermistorManual</name>
    <message>
        <source>采集设备打开失败!</source>
        <translation>Failed to open the collector!</translation>
    </message>
    <message>
        <source>温场设备打开失败!</source>
        <translation>Failed to open the bath!</translation>
    </message>
    <message>
        <source>温度标准打开失败!</source>
        <translation>Failed to open the reference!</translation>
    </message>
    <message>
        <source>设备连接成功！</source>
        <translation>Instruments connected!</translation>
    </message>
    <message>
        <source>温场设备设置失败!</source>
        <translation>Failed to set the bath!</translation>
    </message>
    <message>
        <source>采集设备设置失败!</source>
        <translation>Failed to set up the collector!</translation>
    </message>
    <message>
        <source>采集设备设置成功！</source>
        <translation>Collector set up!</translation>
    </message>
    <message>
        <source>标准器设置失败!</source>
        <translation>Failed to set up the reference!</translation>
    </message>
    <message>
        <source>标准器设置成功！</source>
        <translation>Reference set up!</translation>
    </message>
    <message>
        <source>设备断开成功！</source>
        <translation>Instruments disconnected!</translation>
    </message>
    <message>
        <source>标准温度获取失败!</source>
        <translation>Failed to read the reference temperature!</translation>
    </message>
    <message>
        <source>采集器数据获取失败!</source>
        <translation>Failed to read the collector!</translation>
    </message>
    <message>
        <source>温度点</source>
        <translation>Point </translation>
    </message>
    <message>
        <source>标准温度：</source>
        <translation>Reference: </translation>
    </message>
    <message>
        <source>  通道</source>
        <translation>  Channel </translation>
    </message>
    <message>
        <source>通道</source>
        <translation>Channel </translation>
    </message>
    <message>
        <source>合格  误差为：</source>
        <translation> passes  error: </translation>
    </message>
    <message>
        <source>不合格  误差为：</source>
        <translation> fails  error: </translation>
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
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>采集</source>
        <translation>Collect</translation>
    </message>
    <message>
        <source>重采</source>
        <translation>Collect again</translation>
    </message>
    <message>
        <source>手动采集</source>
        <translation>Manual collection</translation>
    </message>
    <message>
        <source>操作区</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>连接设备：</source>
        <translation>Instruments:</translation>
    </message>
    <message>
        <source>温度点%1：</source>
        <translation>Point %1:</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>获取通道文件错误！</source>
        <translation>Failed to get the probe file!</translation>
    </message>
    <message>
        <source>通道文件数据错误！</source>
        <translation>The probe file&apos;s channel lists are incomplete!</translation>
    </message>
    <message>
        <source>设备获取失败！</source>
        <translation>Failed to create the instruments!</translation>
    </message>
    <message>
        <source>设备正在运行中！</source>
        <translation>The instruments are in use!</translation>
    </message>
    <message>
        <source>数据异常!</source>
        <translation>Data anomaly!</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>请输入标准温度：</source>
        <translation>Reference temperature:</translation>
    </message>
    <message>
        <source>温度点数不许少于4个！</source>
        <translation>At least 4 set points are required!</translation>
    </message>
    <message>
        <source>数据错误，校准失败!</source>
        <translation>Data error, calibration failed!</translation>
    </message>
    <message>
        <source>保存数据失败!</source>
        <translation>Failed to save the data!</translation>
    </message>
    <message>
        <source>标准器为恒温槽（ZURE-R）时，标准器参数的型号必须为 ITS90-4W!</source>
        <translation>With the bath (ZURE-R) as reference, Mode under Reference parameters must be ITS90-4W!</translation>
    </message>
    <message>
        <source>温度点过近，无法拟合：%1</source>
        <translation>The temperature points lie too close together to fit: %1</translation>
    </message>
</context>
</TS>
