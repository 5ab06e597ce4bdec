// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include <algorithm>
#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <unistd.h>

// Creates the files in an order shuffled from a fixed seed, so repeated runs of one build with the
// same count create them alike. The names come back in creation order, not sorted.
QStringList CreatePictureFiles(const QString& directory, int count) {
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::mt19937 random(12345);
    std::shuffle(order.begin(), order.end(), random);
    QStringList names;
    names.reserve(count);
    for (int i : order) {
        const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 7, 10, QChar('0'));
        // Without O_TRUNC or O_EXCL, a file already there is accepted and keeps its content.
        const int fd = ::open((directory + "/" + name).toUtf8().constData(),
                              O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0)
            throw std::runtime_error("cannot create benchmark files in " + directory.toStdString());
        ::close(fd);
        names.append(name);
    }
    return names;
}
