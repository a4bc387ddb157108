import time
def build():
    s = ""
    for i in range(40000):
        s = s + str(i) + ","
    return s
t = time.process_time()
s = build()
seconds = time.process_time() - t
assert len(s) == 228890
print(seconds)
