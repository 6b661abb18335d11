#pragma once
// The joystick page: the Joystick control, four scroll bars mirroring its axes,
// read-outs of positions and events, and buttons for its methods. In the joystick
// program it is a top-level window with menus; in KVSdemo a page without menus.

#include "platform/form.h"

namespace joystick {

class joyform : public kvs::Form {
    Q_OBJECT
public:
    joyform();
    kvs::FormDef design() override;

    // True when the page was built as a page of an MDI frame (no menus).
    bool isMdiPage() const { return mdiPage_; }

protected:
    void Form_Load() override;

private:
    void joy_JoyMove();
    void joy_JoyButtonDown();
    void joy_JoyButtonUp();
    void joy_MouseDown();
    void joy_MouseUp();
    void VScroll_Scroll(int axis);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void menu_order_Click();
    void menu_joystickhelp_Click();
    void menu_about_Click();
    void menu_exit_Click();

    void startHelp(const QString& commandLine);
    void showReadout(const QString& textBox, const QString& text);

    bool mdiPage_ = false;
};

}  // namespace joystick
