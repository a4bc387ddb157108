import sys, time
def build():
    a = [None] * 1000000
    for i in range(1000000):
        a[i] = "item " + str(i)
    return a
t = time.process_time()
a = build()
s = ",".join(a)
seconds = time.process_time() - t
held = sys.getsizeof(a) + sum(sys.getsizeof(x) for x in a)
print(seconds, held)
