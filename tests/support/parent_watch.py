"""Lets a server started by a test or the demo end together with the program that started it."""
import os
import threading
import time


def exit_with_parent():
    """Ends the process once the program that started it is gone, crashed or killed."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()
