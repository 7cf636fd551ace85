<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Admin</name>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
</context>
<context>
    <name>AuditLog</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>yyyy-MM-dd HH:mm</source>
        <translation>yyyy-MM-dd HH:mm</translation>
    </message>
    <message>
        <source>起始日期：</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>结束日期：</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>操作人：</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>操作类型：</source>
        <translation>Action type:</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>操作时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>操作人</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>操作类型</source>
        <translation>Action type</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>数据导出失败！</source>
        <translation>The report could not be written!</translation>
    </message>
    <message>
        <source>下载审计日志。</source>
        <translation>Audit log downloaded.</translation>
    </message>
    <message>
        <source>数据导出成功！</source>
        <translation>Export succeeded!</translation>
    </message>
    <message>
        <source>审计报告</source>
        <translation>Audit report</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User</translation>
    </message>
    <message>
        <source>操作说明</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Lumivert</source>
        <translation>Lumivert</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>售后服务：请联系设备供应商的技术支持部门</source>
        <translation>Service: please contact the technical support of your supplier</translation>
    </message>
    <message>
        <source>服务时间：工作日 9:00–17:00</source>
        <translation>Service hours: working days 9:00–17:00</translation>
    </message>
    <message>
        <source>反馈问题时请附上软件版本和当天的日志文件，以便尽快查明原因。</source>
        <translation>When reporting a problem, please attach the program version and the day&apos;s log file so that the cause can be found quickly.</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>帮助文件不存在！</source>
        <translation>The help file does not exist!</translation>
    </message>
    <message>
        <source>没有能打开帮助文件的程序！</source>
        <translation>No program is available to open the help file!</translation>
    </message>
</context>
<context>
    <name>SystemSet</name>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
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
        <source>备份设置</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>备份周期：</source>
        <translation>Backup cycle:</translation>
    </message>
    <message>
        <source>天</source>
        <translation>days</translation>
    </message>
    <message>
        <source>备份路径：</source>
        <translation>Backup path:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>...</translation>
    </message>
    <message>
        <source>自动备份</source>
        <translation>Automatic backup</translation>
    </message>
    <message>
        <source>备份</source>
        <translation>Back up</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>系统参数</source>
        <translation>System parameters</translation>
    </message>
    <message>
        <source>公司名称：</source>
        <translation>Company name:</translation>
    </message>
    <message>
        <source>校准依据：</source>
        <translation>Calibration basis:</translation>
    </message>
    <message>
        <source>语言：</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>数据位数：</source>
        <translation>Decimals:</translation>
    </message>
    <message>
        <source>温度单位：</source>
        <translation>Temperature unit:</translation>
    </message>
    <message>
        <source>导出格式：</source>
        <translation>Export format:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>修改公司名称。</source>
        <translation>Company name changed.</translation>
    </message>
    <message>
        <source>修改温度精度。</source>
        <translation>Temperature precision changed.</translation>
    </message>
    <message>
        <source>修改温度单位。</source>
        <translation>Temperature unit changed.</translation>
    </message>
    <message>
        <source>修改语言设置。</source>
        <translation>Language changed.</translation>
    </message>
    <message>
        <source>修改校准依据。</source>
        <translation>Calibration basis changed.</translation>
    </message>
    <message>
        <source>修改导出格式。</source>
        <translation>Export format changed.</translation>
    </message>
    <message>
        <source>设置已生效，但无法写入配置文件！</source>
        <translation>The settings apply now, but the configuration file could not be written!</translation>
    </message>
    <message>
        <source>设置成功！</source>
        <translation>Settings applied.</translation>
    </message>
    <message>
        <source>备份周期不能为0！</source>
        <translation>The backup cycle cannot be 0!</translation>
    </message>
    <message>
        <source>备份周期不能小于1天！</source>
        <translation>The backup cycle must be at least 1 day!</translation>
    </message>
    <message>
        <source>备份路径不存在！</source>
        <translation>The backup path does not exist!</translation>
    </message>
    <message>
        <source>自动数据备份开。</source>
        <translation>Automatic backup on.</translation>
    </message>
    <message>
        <source>自动数据备份关。</source>
        <translation>Automatic backup off.</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>Choose directory</translation>
    </message>
    <message>
        <source>修改备份保存路径。</source>
        <translation>Backup path changed.</translation>
    </message>
    <message>
        <source>请选择备份路径！</source>
        <translation>Please choose a backup path!</translation>
    </message>
    <message>
        <source>备份失败：路径不存在！</source>
        <translation>Backup failed: the path does not exist!</translation>
    </message>
    <message>
        <source>备份失败！</source>
        <translation>Backup failed!</translation>
    </message>
    <message>
        <source>备份成功！</source>
        <translation>Backup succeeded!</translation>
    </message>
    <message>
        <source>手动数据备份。</source>
        <translation>Manual backup.</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>恢复成功！</source>
        <translation>Restore succeeded!</translation>
    </message>
    <message>
        <source>手动恢复数据。</source>
        <translation>Manual restore.</translation>
    </message>
    <message>
        <source>恢复失败：所选文件不是本程序的数据库！</source>
        <translation>Restore failed: the chosen file is not a database of this program!</translation>
    </message>
    <message>
        <source>恢复失败！</source>
        <translation>Restore failed!</translation>
    </message>
</context>
</TS>
