<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Login</name>
    <message>
        <source>用户密码错误。</source>
        <translation>Wrong password.</translation>
    </message>
    <message>
        <source>用户登录。</source>
        <translation>User logged in.</translation>
    </message>
    <message>
        <source>修改密码。</source>
        <translation>Changed the password.</translation>
    </message>
    <message>
        <source>安全问题答案错误。</source>
        <translation>Wrong security answer.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>空</source>
        <translation>None</translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>主管</source>
        <translation>Supervisor</translation>
    </message>
    <message>
        <source>操作员</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>过期</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>内校</source>
        <translation>In-house</translation>
    </message>
    <message>
        <source>未校</source>
        <translation>Not calibrated</translation>
    </message>
    <message>
        <source>已校</source>
        <translation>Calibrated</translation>
    </message>
    <message>
        <source>串口</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>网络</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>JJF1527-2015 聚合酶链反应分析仪（PCR仪）校准规范</source>
        <translation>JJF1527-2015 Calibration of Polymerase Chain Reaction Analyzers (PCR)</translation>
    </message>
    <message>
        <source>GB_T 42753-2023实时荧光定量PCR仪性能评价通则</source>
        <translation>GB/T 42753-2023 General Rules for Performance Evaluation of Real-time Fluorescence Quantitative PCR Instruments</translation>
    </message>
    <message>
        <source>系统设置-手动备份</source>
        <translation>System settings - Manual backup</translation>
    </message>
    <message>
        <source>系统设置-自动备份</source>
        <translation>System settings - Automatic backup</translation>
    </message>
    <message>
        <source>系统设置-手动恢复</source>
        <translation>System settings - Manual restore</translation>
    </message>
    <message>
        <source>系统设置-修改路径</source>
        <translation>System settings - Change path</translation>
    </message>
    <message>
        <source>系统设置-公司名称</source>
        <translation>System settings - Company name</translation>
    </message>
    <message>
        <source>系统设置-语言切换</source>
        <translation>System settings - Language</translation>
    </message>
    <message>
        <source>系统设置-温度单位</source>
        <translation>System settings - Temperature unit</translation>
    </message>
    <message>
        <source>系统设置-温度精度</source>
        <translation>System settings - Temperature precision</translation>
    </message>
    <message>
        <source>系统设置-导出格式</source>
        <translation>System settings - Export format</translation>
    </message>
    <message>
        <source>PCR设备管理-添加</source>
        <translation>PCR device management - Add</translation>
    </message>
    <message>
        <source>PCR设备管理-修改</source>
        <translation>PCR device management - Modify</translation>
    </message>
    <message>
        <source>PCR设备管理-删除</source>
        <translation>PCR device management - Delete</translation>
    </message>
    <message>
        <source>PCR设备管理-查看</source>
        <translation>PCR device management - View</translation>
    </message>
    <message>
        <source>测温仪管理-添加</source>
        <translation>Temperature instrument management - Add</translation>
    </message>
    <message>
        <source>测温仪管理-修改</source>
        <translation>Temperature instrument management - Modify</translation>
    </message>
    <message>
        <source>测温仪管理-删除</source>
        <translation>Temperature instrument management - Delete</translation>
    </message>
    <message>
        <source>测温仪管理-查看</source>
        <translation>Temperature instrument management - View</translation>
    </message>
    <message>
        <source>测温仪管理-通信设置</source>
        <translation>Temperature instrument management - Communication settings</translation>
    </message>
    <message>
        <source>探头管理-添加</source>
        <translation>Probe management - Add</translation>
    </message>
    <message>
        <source>探头管理-删除</source>
        <translation>Probe management - Delete</translation>
    </message>
    <message>
        <source>探头管理-查看</source>
        <translation>Probe management - View</translation>
    </message>
    <message>
        <source>循环文件管理-添加</source>
        <translation>Cycle file management - Add</translation>
    </message>
    <message>
        <source>循环文件管理-删除</source>
        <translation>Cycle file management - Delete</translation>
    </message>
    <message>
        <source>循环文件管理-查看</source>
        <translation>Cycle file management - View</translation>
    </message>
    <message>
        <source>布点图管理-添加</source>
        <translation>Layout map management - Add</translation>
    </message>
    <message>
        <source>布点图管理-删除</source>
        <translation>Layout map management - Delete</translation>
    </message>
    <message>
        <source>布点图管理-查看</source>
        <translation>Layout map management - View</translation>
    </message>
    <message>
        <source>设备校准-校准</source>
        <translation>Device calibration - Calibration</translation>
    </message>
    <message>
        <source>设备校准-数据删除</source>
        <translation>Device calibration - Data deletion</translation>
    </message>
    <message>
        <source>数据导出-校准报告</source>
        <translation>Data export - Calibration certificate</translation>
    </message>
    <message>
        <source>数据导出-校准记录</source>
        <translation>Data export - Calibration record</translation>
    </message>
    <message>
        <source>数据导出-原始记录</source>
        <translation>Data export - Original record</translation>
    </message>
    <message>
        <source>用户管理-添加</source>
        <translation>User management - Add</translation>
    </message>
    <message>
        <source>用户管理-修改</source>
        <translation>User management - Modify</translation>
    </message>
    <message>
        <source>用户管理-删除</source>
        <translation>User management - Delete</translation>
    </message>
    <message>
        <source>用户管理-登录</source>
        <translation>User management - Login</translation>
    </message>
    <message>
        <source>审计日志-下载</source>
        <translation>Audit log - Download</translation>
    </message>
    <message>
        <source>探头管理-修改系数</source>
        <translation>Probe management - Modify coefficients</translation>
    </message>
</context>
</TS>
