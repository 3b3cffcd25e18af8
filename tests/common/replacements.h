// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#ifdef __linux__
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

// Counts how often a file of a folder is replaced while it lives: each time
// a file takes the name, by a rename (or a swap) onto it or by being created
// under it. The system reports it, whichever way the program did it.
class ReplacementCounter {
public:
    ReplacementCounter(const QString& folder, const QString& name)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(QFile::encodeName(name))
    {
        if (m_fd >= 0)
            m_watching = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                           IN_MOVED_TO | IN_CREATE) >= 0;
    }
    ~ReplacementCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReplacementCounter(const ReplacementCounter&) = delete;
    ReplacementCounter& operator=(const ReplacementCounter&) = delete;

    bool watching() const { return m_watching; }

    // The replacements reported since the last call.
    int take()
    {
        int count = 0;
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && QByteArray(event->name) == m_name)
                    ++count;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return count;
    }

private:
    int m_fd;
    QByteArray m_name;
    bool m_watching = false;
};
#endif
