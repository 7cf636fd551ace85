<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>Admin</name>
    <message>
        <source>用户管理</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AuditLog</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yyyy-MM-dd HH:mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>起始日期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束日期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作人：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作人</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据导出失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载审计日志。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据导出成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审计报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作说明</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>关于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumivert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>版本：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>售后服务：请联系设备供应商的技术支持部门</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务时间：工作日 9:00–17:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反馈问题时请附上软件版本和当天的日志文件，以便尽快查明原因。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助文件不存在！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有能打开帮助文件的程序！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemSet</name>
    <message>
        <source>系统设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF</source>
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
        <source>备份设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份周期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份路径：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公司名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准依据：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>语言：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据位数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度单位：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出格式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改公司名称。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改温度精度。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改温度单位。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改语言设置。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改校准依据。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改导出格式。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置已生效，但无法写入配置文件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份周期不能为0！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份周期不能小于1天！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份路径不存在！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动数据备份开。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动数据备份关。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改备份保存路径。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择备份路径！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份失败：路径不存在！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动数据备份。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动恢复数据。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复失败：所选文件不是本程序的数据库！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复失败！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
