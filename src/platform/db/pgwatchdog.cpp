#include "platform/db/pgsql.h"
#include "platform/os/settings.h"
#include <QHash>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <sys/socket.h>

// How long the window may wait for the server, and the watch that holds every blocking call to it.
namespace orv::db::pg {

namespace {

// One thread for the process cuts the connection of a call that outlives its limit: a server that
// stops answering (stopped, unplugged, or a network that drops packets) would otherwise keep the
// window frozen for as long as the operating system waits, which is minutes.
class Watchdog {
public:
    static Watchdog& instance()
    {
        static Watchdog w;
        return w;
    }
    quint64 arm(int socket, int ms)
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) m_thread = std::thread([this] { loop(); });
        const quint64 ticket = ++m_next;
        m_armed.insert(ticket, {socket, Clock::now() + std::chrono::milliseconds(ms), false});
        m_wake.notify_one();
        return ticket;
    }
    // Ends the watch; true when the limit cut the connection.
    bool disarm(quint64 ticket)
    {
        std::lock_guard lock(m_mutex);
        return m_armed.take(ticket).fired;
    }
    bool fired(quint64 ticket)
    {
        std::lock_guard lock(m_mutex);
        return m_armed.value(ticket).fired;
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Armed {
        int socket = -1;
        Clock::time_point until;
        bool fired = false;
    };
    void loop()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            auto next = Clock::time_point::max();
            for (auto it = m_armed.begin(); it != m_armed.end(); ++it) {
                if (it->fired) continue;
                if (it->until <= Clock::now()) {
                    // The blocked call then fails at once, as on a connection the server closed.
                    ::shutdown(it->socket, SHUT_RDWR);
                    it->fired = true;
                } else {
                    next = std::min(next, it->until);
                }
            }
            if (next == Clock::time_point::max()) m_wake.wait(lock);
            else m_wake.wait_until(lock, next);
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    QHash<quint64, Armed> m_armed;
    quint64 m_next = 0;
    bool m_stop = false;
};

int secondsSetting(const char* key, int fallback)
{
    bool ok = false;
    const double v = Settings::instance().value(key).trimmed().replace(',', '.').toDouble(&ok);
    return ok && v > 0 ? int(v * 1000) : fallback * 1000;
}

} // namespace

int timeLimitMs(Patience p)
{
    return p == Patience::Long ? secondsSetting("pg_long_timeout", 300) : secondsSetting("pg_timeout", 5);
}

Deadline::Deadline(const QSqlDatabase& db, Patience p)
{
    const int socket = socketOf(db);
    if (socket >= 0) m_ticket = Watchdog::instance().arm(socket, timeLimitMs(p));
}

Deadline::~Deadline()
{
    if (m_ticket) Watchdog::instance().disarm(m_ticket);
}

bool Deadline::expired() const { return m_ticket && Watchdog::instance().fired(m_ticket); }

} // namespace orv::db::pg
