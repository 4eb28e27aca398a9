// The trace's clock: a call once a display frame while a trace goes on,
// with the time since OK and the display's frame interval. Which ticks are
// due in a frame is the module's rule, as the desktop's 1 ms timer's is;
// this only measures the frames.

// Until the display's frame interval has been measured.
const AssumedFrameInterval = 1000 / 60;
// Enough frames for a median that one stalled frame cannot move.
const MeasuredFrames = 9;

export class FrameLoop {
  // runFrame(sinceOk, frameInterval) runs one frame of the trace and says
  // whether it goes on; ended() follows the frame that ended it;
  // showRunning(running) follows each start and stop.
  constructor({ runFrame, ended, showRunning }) {
    this.runFrame = runFrame;
    this.ended = ended;
    this.showRunning = showRunning;
    this.looping = false;
    this.frameRequest = 0;
    this.firstTickTime = 0;
    this.previousFrameTime = null;
    this.frameIntervals = [];
    this.sortedIntervals = [];
    this.frameInterval = AssumedFrameInterval;
    this.onFrame = this.onFrame.bind(this);
  }

  // The ticks fall due from `pressed`, the time of the press of OK; a
  // loop already going keeps going on the new time.
  start(pressed) {
    this.firstTickTime = pressed;
    if (this.looping) return;
    this.looping = true;
    this.previousFrameTime = null;
    this.showRunning(true);
    this.frameRequest = requestAnimationFrame(this.onFrame);
  }

  stop() {
    this.looping = false;
    if (this.frameRequest) cancelAnimationFrame(this.frameRequest);
    this.frameRequest = 0;
    this.showRunning(false);
  }

  // The median of the last frames' intervals: the display's own rate,
  // which the first frames of a loop and a stalled one do not show.
  measureFrame(timestamp) {
    if (this.previousFrameTime !== null && timestamp > this.previousFrameTime) {
      const { frameIntervals: intervals, sortedIntervals: sorted } = this;
      intervals.push(timestamp - this.previousFrameTime);
      if (intervals.length > MeasuredFrames) intervals.shift();
      // Sorted in place in an array kept for it: a frame makes no garbage.
      sorted.length = intervals.length;
      for (let i = 0; i < intervals.length; ++i) {
        let at = i;
        for (; at > 0 && sorted[at - 1] > intervals[i]; --at) sorted[at] = sorted[at - 1];
        sorted[at] = intervals[i];
      }
      this.frameInterval = sorted[Math.floor(sorted.length / 2)];
    }
    this.previousFrameTime = timestamp;
  }

  onFrame(timestamp) {
    this.frameRequest = 0;
    if (!this.looping) return;
    this.measureFrame(timestamp);
    if (!this.runFrame(performance.now() - this.firstTickTime, this.frameInterval)) {
      this.stop();
      this.ended();
      return;
    }
    this.frameRequest = requestAnimationFrame(this.onFrame);
  }
}
