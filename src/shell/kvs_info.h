#pragma once
// The information page: the maker's logo, contact lines, profile and notes.

#include "platform/form.h"

namespace shell {

class KVSInfo : public kvs::Form {
    Q_OBJECT
public:
    KVSInfo();
    kvs::FormDef design() override;

protected:
    void Form_Load() override;
};

}  // namespace shell
