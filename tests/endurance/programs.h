#pragma once
// The programs an endurance run plays: how each starts, whether it still runs,
// its own moves, and where the user is (for the page coverage of the summary).

#include <QString>
#include <memory>

namespace endurance {

class RandomUser;
class Rng;

class PlayedProgram {
public:
    virtual ~PlayedProgram() = default;
    virtual const char* name() const = 0;
    // Starts afresh, as when the program is launched (the previous run reset).
    virtual void start() = 0;
    // False once the user has closed or left it.
    virtual bool running() const = 0;
    // A move of this program's own (a strip link); false when it has none.
    virtual bool ownMove(RandomUser& user, Rng& rng) = 0;
    // The page or window the user is on.
    virtual QString where() const = 0;
    // The pages the program has, for the coverage of the summary.
    virtual QStringList pages() const = 0;
};

std::unique_ptr<PlayedProgram> makeKvsdemo();
std::unique_ptr<PlayedProgram> makeJoystick();

}  // namespace endurance
