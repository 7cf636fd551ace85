// The rights lookup: a right's label to the account's flag.
#include "data/RecordCodec.h"
#include "data/Tool.h"

#include <algorithm>

namespace {
// In flag (column) order.
const char *const RightLabels[] = {
    "数据库备份", "公司名称", "系统设置", "PCR设备添加", "PCR设备修改", "PCR设备删除", "测温仪添加",
    "测温仪修改", "测温仪删除", "通信设置", "探头添加", "探头删除", "循环文件添加", "循环文件删除",
    "布点图添加", "布点图删除", "开始校准", "数据删除", "校准证书导出", "校准记录导出", "原始记录导出",
    "用户添加", "用户删除", "日志下载", "导出格式",
};
} // namespace

bool Tool::hasRight(QString label, Struct_UesrManagement user)
{
    const QVector<bool *> flags = RecordCodec::rights(user);
    const int count = std::min<int>(flags.size(), int(sizeof(RightLabels) / sizeof(RightLabels[0])));
    for (int i = 0; i < count; ++i) {
        if (label == QString::fromUtf8(RightLabels[i]))
            return *flags.at(i);
    }
    return false;
}
