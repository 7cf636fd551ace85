#pragma once

#include <QString>

class QComboBox;
class QWidget;

// The texts users typed into an editable combo box before, kept per category
// in the table DataSheet and offered again. Values are never deleted.
class RememberedValues
{
public:
    RememberedValues() = delete;

    // Appends every remembered value of the category to the combo box.
    static void load(QComboBox *comboBox, const QString &category);

    // Remembers `text` (an empty one too), fills the combo box again and puts
    // `text` back as its current text. A value that cannot be stored is
    // reported in a box on `parent`.
    static void remember(QWidget *parent, QComboBox *comboBox, const QString &category, const QString &text);
};
