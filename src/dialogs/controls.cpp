/*
 * Makes the controls and passes each through Named, which sets the object name and returns the
 * same pointer with its own type, so the calls can be nested. The parent owns the control, and
 * callers do not delete it.
 */
#include "dialogs/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kirrow::dialogs {
namespace {

template <typename Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

}  // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    return Named(new QLabel(text, parent), name);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) { return Named(new QLineEdit(parent), name); }

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text) {
    return Named(new QCheckBox(text, parent), name);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = Named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace kirrow::dialogs
