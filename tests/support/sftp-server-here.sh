#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The "ssh" that sshfs runs for the disk tests: instead of logging in
# anywhere, it serves this machine's files over SFTP on its standard input
# and output. sshfs's own arguments (host, options) are not needed.
exec /usr/lib/openssh/sftp-server
