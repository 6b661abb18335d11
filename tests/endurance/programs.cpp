/*
 * Defines the two programs an endurance run plays behind PlayedProgram. KVSdemo is started through
 * its MDI main window and moved through the links of its index strip; joystick is started through
 * its About window and has no moves of its own. start sets the program identity before the first
 * form is shown. running, where and pages report state to the run's loop and its coverage summary,
 * and KVSdemo names its pages through slotName, so the pages reported by where match the ones
 * listed by pages.
 */
#include "programs.h"

#include "event_log.h"
#include "joystick/about.h"
#include "joystick/joyform.h"
#include "joystick/program_identity.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/intrinsic_controls.h"
#include "platform/program.h"
#include "random_user.h"
#include "shell/index_strip.h"
#include "shell/main_mdi.h"
#include "shell/page_table.h"
#include "shell/program_identity.h"
#include "shell/shared_module.h"

#include <QStringList>
#include <QWidget>

namespace endurance {

namespace {

QString slotName(int slot) {
    // The slot number is padded to width two and followed by the page's name, so slot 3 reads
    // "slot  3 " then the name.
    return QStringLiteral("slot %1 %2").arg(slot, 2).arg(shell::pageOfSlot(slot).name());
}

class Kvsdemo : public PlayedProgram {
public:
    const char* name() const override { return "KVSdemo"; }

    void start() override {
        kvs::Program::current().setIdentity(shell::kvsdemoIdentity());
        shell::resetSharedModule();
        kvs::runHandler([] { kvs::form<shell::MainMDI>().show(); });
    }

    bool running() const override {
        kvs::Program& p = kvs::Program::current();
        return p.hasForm<shell::MainMDI>() && kvs::form<shell::MainMDI>().isLoaded();
    }

    // A link of the strip, for any slot of the page table: every page is visited,
    // those landed later too.
    bool ownMove(RandomUser& user, Rng& rng) override {
        if (!kvs::form<shell::Index>().isLoaded()) return false;
        // Any slot of the page table may be drawn, not only those whose link is shown now.
        const int slot = rng.below(shell::kPageSlots);
        // Slots 0 to 2 map to the Info label array with the same index, and the rest to QRL
        // shifted by three: slot 4 is QRL(1).
        const QString array = slot < 3 ? QStringLiteral("Info") : QStringLiteral("QRL");
        const int index = slot < 3 ? slot : slot - 3;
        shell::Index& strip = kvs::form<shell::Index>();
        // A slot's link may not exist or may be hidden on the strip; false lets the caller play
        // another move instead.
        if (!strip.hasControl(array, index)) return false;
        QWidget* link = strip.label(array, index).widget();
        if (!link || !link->isVisible()) return false;
        EventLog::instance().note("strip link %s(%d) for %s", qPrintable(array), index, qPrintable(slotName(slot)));
        user.clickCentre(link);
        return true;
    }

    QString where() const override {
        if (!running()) return QStringLiteral("(closed)");
        // The first open slot in table order is the one reported.
        for (int slot = 0; slot < shell::kPageSlots; ++slot)
            if (shell::shared().PageOpen(slot)) return slotName(slot);
        return QStringLiteral("(no page)");
    }

    QStringList pages() const override {
        QStringList out;
        for (int slot = 0; slot < shell::kPageSlots; ++slot) out << slotName(slot);
        return out;
    }
};

class Joystick : public PlayedProgram {
public:
    const char* name() const override { return "joystick"; }

    void start() override {
        kvs::Program::current().setIdentity(joystick::programIdentity());
        kvs::runHandler([] {
            joystick::About& about = kvs::form<joystick::About>();
            about.load();
            about.show();
        });
    }

    bool running() const override {
        // Any visible reachable window counts, so the program runs while either About or joyform
        // is open.
        for (QWidget* w : reachableWindows())
            if (w->isVisible()) return true;
        return false;
    }

    bool ownMove(RandomUser&, Rng&) override { return false; }

    QString where() const override {
        kvs::Program& p = kvs::Program::current();
        QStringList open;
        // hasForm is checked before kvs::form, so only forms the program already has are asked
        // whether they are visible.
        if (p.hasForm<joystick::About>() && kvs::form<joystick::About>().isVisible()) open << QStringLiteral("About");
        if (p.hasForm<joystick::joyform>() && kvs::form<joystick::joyform>().isVisible()) open << QStringLiteral("joyform");
        // With both windows open the result reads "About+joyform".
        return open.isEmpty() ? QStringLiteral("(closed)") : open.join(QLatin1Char('+'));
    }

    QStringList pages() const override { return {QStringLiteral("About"), QStringLiteral("joyform")}; }
};

}  // namespace

std::unique_ptr<PlayedProgram> makeKvsdemo() { return std::make_unique<Kvsdemo>(); }
std::unique_ptr<PlayedProgram> makeJoystick() { return std::make_unique<Joystick>(); }

}  // namespace endurance
