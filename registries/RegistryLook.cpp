/*
 * Gives a form its style-sheet font at the given point size and an opaque light grey palette
 * background.
 */
#include "registries/RegistryLook.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace RegistryLook {

void apply(QWidget *form, int fontPoints)
{
    form->setStyleSheet(QStringLiteral("font: %1pt \"宋体\";").arg(fontPoints));
    form->setPalette(QPalette(QColor(240, 240, 240)));
    form->setAutoFillBackground(true);
}

} // namespace RegistryLook
