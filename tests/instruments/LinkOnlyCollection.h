#pragma once

#include "instruments/Collection.h"

// A collector with just the link operations, as the real drivers do them, for
// tests of the driver base and the transport under it.
class LinkOnlyCollection : public Collection
{
public:
    using Collection::Collection;

    bool Open(QString mode, QString address, QString rate) override { return OpenLink(mode, address, rate); }
    bool Close() override
    {
        const bool wasOpen = IsOpen();
        PostClose();
        return wasOpen;
    }
    bool ReadSN(QString &) override { return false; }
    QStringList GetConnectTypes() override { return {}; }
    bool WriteData(QString frame) override
    {
        ClearBuffer();
        if (!IsOpen())
            return false;
        SendBytes(frame.toLatin1());
        return true;
    }
    bool ReadData(QString &) override { return false; }
    bool ReadValues(QStringList &) override { return false; }
    bool SetChannels(QList<Struct_ChannelConfig *>) override { return false; }
    bool ReadChannelParam(int, QString &, QString &, QString &, QString &) override { return false; }

    ToolComm *transport() const { return comm; }
    QThread *transportThread() const { return commThread; }
};
