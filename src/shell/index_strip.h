#pragma once
// The navigation strip: headings and links; the link of the open page is red.

#include "platform/form.h"

namespace shell {

constexpr kvs::Color kLinkBlue = 0x00FF0000;
constexpr kvs::Color kLinkRed = 0x000000FF;

class Index : public kvs::Form {
    Q_OBJECT
public:
    Index();
    kvs::FormDef design() override;

    void QRL_Click(int16_t Index);
    void Info_Click(int16_t Index);

protected:
    void Form_Load() override;
};

}  // namespace shell
