#pragma once
// Small types of the library's class layer that controls and forms share.
#include <QObject>
#include <functional>

namespace korvo {

// Horizontal alignment of a control's text.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// An event that only tells who sent it. Unassigned (empty) means nobody listens.
using TNotifyEvent = std::function<void(QObject* sender)>;

} // namespace korvo
