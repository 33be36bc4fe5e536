#pragma once

#include <QString>

namespace kalvora::payroll {

// Work done a slice at a time on the user-interface thread.
class SlicedWork {
  public:
    virtual ~SlicedWork() = default;
    // Does the next slice, a few thousand rows; returns whether work remains.
    virtual bool Advance() = 0;
    // How much is done, from 0 to 1.
    virtual double Done() const = 0;
};

enum class WorkEnd { Finished, Canceled };

// Does `work` to its end. For the first half second it goes on without a word; work that takes
// longer goes on in a ProgressBox saying `caption`, slice by slice between the window system's
// events, until it is through or the user cancels. The only timer of the program: the main
// window runs nothing in the background. An exception thrown by the work closes the box and is
// thrown on.
WorkEnd DoInSlices(SlicedWork& work, const QString& caption);

}  // namespace kalvora::payroll
