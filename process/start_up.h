#pragma once
// What both programs do first, before they open anything.

namespace luntar::process {

// Opens every closed one of descriptors 0, 1 and 2 on /dev/null, so that no
// file the program opens later (the printer) takes its number and receives
// what was meant for a standard stream: a run-time error report, or a
// sanitizer's. Input is opened write-only and output read-only, so that
// using such a descriptor still fails as it did while it was closed: a
// closed standard output is still reported, not written to /dev/null.
void OpenClosedStandardDescriptors();

// Ignores SIGXFSZ, so that a write beyond the file-size limit (ulimit -f)
// fails with EFBIG and is reported like any other failed write, instead of
// ending the process with its file cut and its terminal left as it was.
void IgnoreFileSizeSignal();

// Both of the above.
void PrepareProcess();

}  // namespace luntar::process
