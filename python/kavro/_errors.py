"""The one exception of the package."""

from typing import Optional


class DataFileError(Exception):
    """A data file or results file that cannot be read or written, or a problem that
    cannot be taken: `file` names it, `line` is the line of the file where the fault
    lies (None when unknown), `message` says what is wrong in the words kvi uses."""

    def __init__(self, file: str, line: Optional[int], message: str) -> None:
        self.file = file
        self.line = line
        self.message = message
        where = f"{file}:{line}" if line else file
        super().__init__(f"{where}: {message}")
