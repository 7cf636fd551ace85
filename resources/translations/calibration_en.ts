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
</context>
<context>
    <name>CalibrationSet</name>
    <message>
        <source>校准项目</source>
        <translation>Calibration items</translation>
    </message>
</context>
</TS>
