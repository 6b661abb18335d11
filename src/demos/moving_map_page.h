#pragma once
// The moving map page: an object flies a growing spiral over the map while the
// check boxes, options and scroll bars beside it set the map's display.

#include "platform/form.h"

namespace demos {

class MovingMap : public kvs::Form {
    Q_OBJECT
public:
    MovingMap();
    kvs::FormDef design() override;

    float Radius = 0;
    float HeadingDeg = 0;
    float HeadingRad = 0;

    void Timer1_Timer();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Option1_Click(int16_t Index);
    void Pan_Click();
    void Zoom_Click();
    void HScroll1_Change(int16_t Index);
    void HScroll1_Scroll(int16_t Index);
    void Terravue1_ClickPosition(double X, double Y);
    void Terravue1_MovePosition(double X, double Y);
    void Command1_Click();

protected:
    void Form_Load() override;
};

}  // namespace demos
