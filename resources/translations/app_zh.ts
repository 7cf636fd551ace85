<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>Login</name>
    <message>
        <source>用户登录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密  码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>登 陆</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取 消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入用户名!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入密码!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户已过期!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户已被锁定!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码错误,连续3次密码错误用户将会锁定!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>答案错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入新密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请再次输入新密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>两次输入的密码不一致!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改密码失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码已修改，请使用新密码登录。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入答案!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PCR</name>
    <message>
        <source>PCR仪设备管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪器管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审计日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开数据库失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>版本号 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前用户为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备正在运行中，请停止运行！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认退出程序?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出软件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序已在此工作目录中运行！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法在工作目录中写入文件，程序不能运行！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PCRClass</name>
    <message>
        <source>Lumivert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RCR仪设备管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测温仪器 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电测仪器管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>循环文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>循环文件设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCR仪设备校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审计日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
