/*
 * Queues a call through Qt's application object, which must already exist, onto that object's
 * thread.
 */
#include "vcl/main_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace vcl {

void PostToMainThread(std::function<void()> call) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

}  // namespace vcl
