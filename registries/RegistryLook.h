#pragma once

class QWidget;

// The look that the cycle programme and layout map windows share: the
// style-sheet font "宋体" at the given size on a light grey background.
namespace RegistryLook {

void apply(QWidget *form, int fontPoints);

} // namespace RegistryLook
