#pragma once
// A page whose demonstration is not built yet: its form, empty, at its caption and size.

#include "platform/form.h"

namespace shell {

struct PendingPageLook {
    const char* name;
    const char* caption;
    double width, height;
    kvs::Color back;
};

const PendingPageLook& pendingPageLook(int slot);

template <int Slot>
class PendingPage : public kvs::Form {
public:
    PendingPage() : Form(QString::fromLatin1(pendingPageLook(Slot).name)) {}
    kvs::FormDef design() override {
        const PendingPageLook& l = pendingPageLook(Slot);
        kvs::FormDef f;
        f.caption = QString::fromLatin1(l.caption);
        f.clientWidth = l.width;
        f.clientHeight = l.height;
        f.backColor = l.back;
        return f;
    }
};

}  // namespace shell
