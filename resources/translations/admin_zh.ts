<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>AccountDialog</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>你所在的公司为？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>问题：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>答案：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>权限：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有效期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>详细权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不修改请留空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>两次输入的密码不一致!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入正确的有效期!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入正确的参数！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有权限进行此操作!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据修改成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加用户：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改用户：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能授予自己没有的权限!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能保存%1：至少须留一个状态正常、有效期还有%2天以上的管理员!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您的账户已被锁定，不能管理用户!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您的账户已过期，不能管理用户!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您的账户已不存在，不能管理用户!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最晚可设为：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有效期不能晚于您自己的有效期：最晚可设为%1!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Admin</name>
    <message>
        <source>选中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注册时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>失效时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公司名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>循环文件添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>循环文件删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准证书导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准记录导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原始记录导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日志导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出格式</source>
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
        <source>用户名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选中用户!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否删除选中的用户?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有权限删除用户：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据库失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除用户：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>否</source>
        <translation></translation>
    </message>
    <message>
        <source>不能删除%1：至少须留一个状态正常、有效期还有%2天以上的管理员!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询内容不能超过%1个字符！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有权限添加用户!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有权限删除用户!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AdminAdd</name>
    <message>
        <source>添加用户</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AdminEdit</name>
    <message>
        <source>用户修改</source>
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
    <message>
        <source>查询内容不能超过%1个字符！</source>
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
    <name>Jurisdiction</name>
    <message>
        <source>系统设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公司名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR设备删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>循环文件管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>循环文件添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>循环文件删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据导出管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准证书导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准记录导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原始记录导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理与审计日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审计日志下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>详细权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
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
    <message>
        <source>恢复失败：所选数据库中没有状态正常、有效期还有%1天以上的管理员，恢复后将无人能管理账户！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复失败：所选文件含有不属于本程序的触发器、视图、表或索引！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1条</source>
        <extracomment>A number of audit entries, put into &quot;...其审计日志中有%1无法读取...&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>至少%1条</source>
        <extracomment>A lower bound of a number of audit entries, put into &quot;...其审计日志中有%1无法读取...&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数量不明的条目</source>
        <extracomment>Put into &quot;...其审计日志中有%1无法读取...&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复成功！但被替换的数据库已损坏，其审计日志中有%1无法读取，未能转入恢复后的数据库。被替换的数据库已保留为：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动恢复数据。被替换的数据库已损坏，其审计日志中有%1无法读取，未能转入；该数据库已保留为%2。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复失败：数据库正被其他程序使用！请关闭该程序后重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复失败：当前数据库已损坏，须保留在其旁，但可用的文件名均已被占用！请将旧的损坏数据库文件移走后重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复失败：当前数据库不可写入！请检查其文件权限后重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复成功！但被替换的数据库已损坏，其审计日志已全部转入恢复后的数据库。被替换的数据库已保留为：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动恢复数据。被替换的数据库已损坏，其审计日志已全部转入；该数据库已保留为%1。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
