#include "cli/watch_hotplug.h"

#include <libudev.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

#include "cli/watch_stop.h"
#include "device/interruptible_wait.h"

namespace lumora {

namespace {

// SIGINT and SIGTERM as a descriptor to poll, from construction to
// destruction.
class StopSignals : public WatchStop {
public:
    StopSignals() {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGINT);
        sigaddset(&m_signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &m_signals, &m_previous);
        m_fd = signalfd(-1, &m_signals, SFD_CLOEXEC | SFD_NONBLOCK);
        if (m_fd < 0) {
            // Without the descriptor the signals end the process as before.
            pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
        }
    }
    ~StopSignals() override {
        if (m_fd >= 0) {
            close(m_fd);
            pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
        }
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    void Wait() override { WaitReadable(-1); }

    // Blocks until fd is readable (true) or a stop signal arrives (false, the
    // signal taken). A negative fd waits for the signal alone.
    bool WaitReadable(int fd) {
        if (WaitReadableUnlessStopped(fd, m_fd)) {
            return true;
        }
        Take();
        return false;
    }

    bool Take() override {
        signalfd_siginfo info;
        return read(m_fd, &info, sizeof(info)) == static_cast<ssize_t>(sizeof(info));
    }

private:
    sigset_t m_signals;
    sigset_t m_previous;
    int m_fd;
};

class UdevHotplug : public HotplugSource {
public:
    UdevHotplug(udev* context, udev_monitor* monitor) : m_context(context), m_monitor(monitor) {}
    ~UdevHotplug() override {
        udev_monitor_unref(m_monitor);
        udev_unref(m_context);
    }

    std::optional<std::string> NextPlugged() override {
        while (m_stop.WaitReadable(udev_monitor_get_fd(m_monitor))) {
            udev_device* device = udev_monitor_receive_device(m_monitor);
            if (device == nullptr) {
                continue;
            }
            const char* action = udev_device_get_action(device);
            const char* node = udev_device_get_devnode(device);
            std::optional<std::string> plugged;
            if (action != nullptr && node != nullptr && std::string_view(action) == "add") {
                plugged = node;
            }
            udev_device_unref(device);
            if (plugged) {
                return plugged;
            }
        }
        return std::nullopt;
    }

private:
    udev* const m_context;
    udev_monitor* const m_monitor;
    StopSignals m_stop;
};

}  // namespace

std::unique_ptr<WatchStop> MakeWatchStop() {
    return std::make_unique<StopSignals>();
}

std::unique_ptr<HotplugSource> MakeSystemHotplug(std::string& error) {
    udev* context = udev_new();
    // Events from udev itself, not the kernel's: they come once the rules have
    // given the node its permissions.
    udev_monitor* monitor =
        context == nullptr ? nullptr : udev_monitor_new_from_netlink(context, "udev");
    if (monitor == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        error =
            std::string("Keyboards being plugged in cannot be watched: udev does not answer (") +
            std::strerror(errno) + ").";
        udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    return std::make_unique<UdevHotplug>(context, monitor);
}

}  // namespace lumora
