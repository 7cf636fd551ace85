<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>Thermistor</name>
    <message>
        <source>探头校准</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
