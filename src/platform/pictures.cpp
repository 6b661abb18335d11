#include "platform/pictures.h"

#include <QHash>

namespace kvs {

namespace {
QHash<QString, std::function<QPixmap(qreal)>>& registry() {
    static QHash<QString, std::function<QPixmap(qreal)>> r;
    return r;
}
}  // namespace

void registerPicture(const QString& name, std::function<QPixmap(qreal dpr)> draw) { registry().insert(name, std::move(draw)); }

QPixmap picture(const QString& name, qreal dpr) {
    auto it = registry().constFind(name);
    return it == registry().constEnd() ? QPixmap() : (*it)(dpr);
}

bool hasPicture(const QString& name) { return registry().contains(name); }

}  // namespace kvs
