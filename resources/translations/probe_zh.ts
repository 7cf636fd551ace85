<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>ProbeFit</name>
    <message>
        <source>第%1点 %2℃</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProbeVerdict</name>
    <message>
        <source>探头文件修改系数：编号 %1，名称 %2，通道 %3，温度点 %4 ℃</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Thermistor</name>
    <message>
        <source>校准结束退出!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器阻值获取失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证结束退出!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器温度获取失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备获取失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备打开失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备打开失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准打开失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备设置失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备设置失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准器设置失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准温度获取失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请更换液体!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动终止!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不合格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准结果为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暂停</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>继续</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>实时数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恒温设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪器：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准器：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准器参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恒温点设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度点%1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>换液</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定延迟：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>℃/5min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>℃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度变化：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>℃/min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备正在运行中！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取通道文件错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度点%1设置错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度点数不许少于4个！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件数据错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据错误，将开始新的校准！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据错误，将开始新的验证！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有未完成的校准，是否继续?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有未完成的验证，是否继续?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前模式下不许选择手动模式！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据错误，校准失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准结束！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据错误，验证失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无需设置通讯信息！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请直接设置恒温设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准温度</source>
        <translation></translation>
    </message>
    <message>
        <source>标准器为恒温槽（ZURE-R）时，标准器参数的型号必须为 ITS90-4W!</source>
        <translation></translation>
    </message>
    <message>
        <source>温度点过近，无法拟合：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThermistorManual</name>
    <message>
        <source>采集设备打开失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备打开失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准打开失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备连接成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备设置失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备设置失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备设置成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准器设置失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准器设置成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备断开成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准温度获取失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器数据获取失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合格  误差为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不合格  误差为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重采</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动采集</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度点%1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>计算</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取通道文件错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件数据错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备获取失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备正在运行中！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据异常!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入标准温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度点数不许少于4个！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据错误，校准失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准器为恒温槽（ZURE-R）时，标准器参数的型号必须为 ITS90-4W!</source>
        <translation></translation>
    </message>
    <message>
        <source>温度点过近，无法拟合：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
