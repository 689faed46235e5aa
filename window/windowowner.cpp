#include "windowowner.h"

namespace kestravo::window {

std::unique_ptr<QWidget> makeWindowOwner()
{
#ifdef Q_OS_WIN
    auto owner = std::make_unique<QWidget>();
    owner->setAttribute(Qt::WA_QuitOnClose, false);
    // The owned window attaches to the owner's native window.
    owner->winId();
    return owner;
#else
    return nullptr;
#endif
}

} // namespace kestravo::window
