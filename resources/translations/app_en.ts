<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Login</name>
    <message>
        <source>用户登录</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>密  码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Forgot password</translation>
    </message>
    <message>
        <source>登 陆</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>请输入用户名!</source>
        <translation>Please enter the user name!</translation>
    </message>
    <message>
        <source>请输入密码!</source>
        <translation>Please enter the password!</translation>
    </message>
    <message>
        <source>用户名错误!</source>
        <translation>Unknown user name!</translation>
    </message>
    <message>
        <source>用户已过期!</source>
        <translation>The account has expired!</translation>
    </message>
    <message>
        <source>用户已被锁定!</source>
        <translation>The account is locked!</translation>
    </message>
    <message>
        <source>密码错误,连续3次密码错误用户将会锁定!</source>
        <translation>Wrong password. Three wrong passwords in a row lock the account!</translation>
    </message>
    <message>
        <source>答案错误!</source>
        <translation>Wrong answer!</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>请输入新密码：</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>请再次输入新密码：</source>
        <translation>Repeat the new password:</translation>
    </message>
    <message>
        <source>两次输入的密码不一致!</source>
        <translation>The two passwords differ!</translation>
    </message>
    <message>
        <source>修改密码失败!</source>
        <translation>The password could not be changed!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>密码已修改，请使用新密码登录。</source>
        <translation>The password has been changed. Please log in with the new password.</translation>
    </message>
    <message>
        <source>请输入答案!</source>
        <translation>Please enter the answer!</translation>
    </message>
</context>
<context>
    <name>PCR</name>
    <message>
        <source>PCR仪设备管理</source>
        <translation>PCR devices</translation>
    </message>
    <message>
        <source>测温仪器管理</source>
        <translation>Temperature instruments</translation>
    </message>
    <message>
        <source>布点图设置</source>
        <translation>Layout maps</translation>
    </message>
    <message>
        <source>数据导出</source>
        <translation>Data export</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>审计日志</source>
        <translation>Audit log</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>探头校准</source>
        <translation>Probe calibration</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>打开数据库失败！</source>
        <translation>Failed to open the database!</translation>
    </message>
    <message>
        <source>版本号 </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>当前用户为：</source>
        <translation>Current user: </translation>
    </message>
    <message>
        <source>设备正在运行中，请停止运行！</source>
        <translation>A run is in progress. Please stop it first!</translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>确认退出程序?</source>
        <translation>Do you really want to exit the program?</translation>
    </message>
    <message>
        <source>退出软件。</source>
        <translation>Exited the program.</translation>
    </message>
    <message>
        <source>程序已在此工作目录中运行！</source>
        <translation>The program is already running in this working directory!</translation>
    </message>
    <message>
        <source>无法在工作目录中写入文件，程序不能运行！</source>
        <translation>Files cannot be written in the working directory; the program cannot run!</translation>
    </message>
</context>
<context>
    <name>PCRClass</name>
    <message>
        <source>Lumivert</source>
        <translation>Lumivert</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>RCR仪设备管理</source>
        <translation>PCR device management</translation>
    </message>
    <message>
        <source>测温仪器 </source>
        <translation>Instruments</translation>
    </message>
    <message>
        <source>电测仪器管理</source>
        <translation>Temperature instrument management</translation>
    </message>
    <message>
        <source>探头管理</source>
        <translation>Probe files</translation>
    </message>
    <message>
        <source>探头校准</source>
        <translation>Probe calibration</translation>
    </message>
    <message>
        <source>循环文件</source>
        <translation>Programmes</translation>
    </message>
    <message>
        <source>循环文件设置</source>
        <translation>Cycle programme settings</translation>
    </message>
    <message>
        <source>布点图</source>
        <translation>Layouts</translation>
    </message>
    <message>
        <source>布点图设置</source>
        <translation>Layout map settings</translation>
    </message>
    <message>
        <source>设备校准</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>PCR仪设备校准</source>
        <translation>PCR analyser calibration</translation>
    </message>
    <message>
        <source>数据导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>审计日志</source>
        <translation>Audit log</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
</context>
</TS>
