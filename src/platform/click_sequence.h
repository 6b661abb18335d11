#pragma once
// Clicks as the forms runtime counts them: one Click per click; a double-click
// gives Click (its first release) then DblClick, and the release that ends the
// double-click gives nothing more.

namespace kvs {

class ClickSequence {
public:
    // The second press of a double-click arrived.
    void doubleClicked() { afterDouble_ = true; }
    // A button release: true when it completes a Click.
    bool released() {
        if (!afterDouble_) return true;
        afterDouble_ = false;
        return false;
    }

private:
    bool afterDouble_ = false;
};

}  // namespace kvs
