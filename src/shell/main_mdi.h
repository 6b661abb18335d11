#pragma once
// The frame of KVSdemo.

#include "platform/mdi_form.h"

namespace shell {

class MainMDI : public kvs::MdiForm {
    Q_OBJECT
public:
    MainMDI();
    kvs::FormDef design() override;

protected:
    void MDIForm_Load() override;
};

}  // namespace shell
