#pragma once

#include <string>
#include <vector>

// Switching the computer off at the end of a run. The program installs the system's implementation at
// start-up; until something is installed, PowerOffWindows does nothing and reports False, so that no test
// or tool can switch a machine off by accident.

class IPowerOff
{
public:
    virtual ~IPowerOff() = default;
    // Asks the system to power off; True when the request was accepted, else failure says what failed.
    virtual bool PowerOff(std::string& failure) = 0;
};

// Powers off by running a command (by default "systemctl poweroff") without a shell and waiting for it;
// the request counts as accepted when the command exits with 0. A refusal names the command, how it ended
// and the last line it wrote to its error output (the system's reason, such as a missing right).
class TCommandPowerOff : public IPowerOff
{
public:
    explicit TCommandPowerOff(std::vector<std::string> command = {"systemctl", "poweroff"});
    bool PowerOff(std::string& failure) override;

private:
    std::vector<std::string> command_;
};

// Installs the program-wide implementation (nullptr removes it); the caller keeps it alive while installed.
void SetPowerOff(IPowerOff* powerOff);

// True when the installed implementation's request was accepted, else failure says what failed.
bool PowerOffWindows(std::string& failure);
