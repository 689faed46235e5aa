#pragma once

#include <QWidget>

#include <memory>

namespace kestravo::window {

// What keeps the main window out of the taskbar. On Windows a window that
// is made but never shown, as owned windows get no taskbar button there.
// Elsewhere none: an X11 dialog is already transient for the program's
// group, which taskbars skip, while a hidden owner would keep some window
// managers from mapping it at all.
std::unique_ptr<QWidget> makeWindowOwner();

} // namespace kestravo::window
