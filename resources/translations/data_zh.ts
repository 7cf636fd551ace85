<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>Login</name>
    <message>
        <source>用户密码错误。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户登录。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改密码。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安全问题答案错误。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>管理员</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主管</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作员</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>过期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内校</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未校</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已校</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JJF1527-2015 聚合酶链反应分析仪（PCR仪）校准规范</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB_T 42753-2023实时荧光定量PCR仪性能评价通则</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置-手动备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置-自动备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置-手动恢复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置-修改路径</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置-公司名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置-语言切换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置-温度单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置-温度精度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置-导出格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备管理-添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备管理-修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备管理-删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备管理-查看</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪管理-添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪管理-修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪管理-删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪管理-查看</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪管理-通信设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头管理-添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头管理-删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头管理-查看</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>循环文件管理-添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>循环文件管理-删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>循环文件管理-查看</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图管理-添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图管理-删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图管理-查看</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备校准-校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备校准-数据删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据导出-校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据导出-校准记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据导出-原始记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理-添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理-修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理-删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理-登录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审计日志-下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头管理-修改系数</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
