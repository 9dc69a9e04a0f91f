// SPDX-License-Identifier: GPL-3.0-or-later
// The one source of the target that makes the window tests' precompiled header.
