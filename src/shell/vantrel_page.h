#pragma once
// The placeholder page of the aircraft dynamics control.

#include "platform/form.h"

namespace shell {

class Vantrel : public kvs::Form {
    Q_OBJECT
public:
    Vantrel();
    kvs::FormDef design() override;
};

}  // namespace shell
